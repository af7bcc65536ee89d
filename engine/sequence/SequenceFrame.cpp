/*
 * Finds a frame's bound object by asking its player anew.
 */
#include "engine/sequence/SequenceFrame.h"

#include "engine/sequence/SequencePlayer.h"

namespace eng {

Object* SequenceFrame::binding() const { return player ? player->GetBinding(track) : nullptr; }

}  // namespace eng
