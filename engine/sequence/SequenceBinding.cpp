/*
 * Exposes a binding's stream name and target to reflection, so both can be authored.
 */
#include "engine/sequence/SequenceBinding.h"

#include "engine/reflect/TypeBuilder.h"

namespace eng {

void SequenceBinding::Reflect(TypeBuilder<SequenceBinding>& t) {
    t.Field("streamName", &SequenceBinding::streamName).Field("target", &SequenceBinding::target);
}
ENG_REGISTER_STRUCT(SequenceBinding)

}  // namespace eng
