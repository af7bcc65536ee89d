/*
 * Bumps the shared roster in constructor and destructor; the other calls dereference gameObject_,
 * still null while a constructor runs.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

Component::Component() { RosterChanged(); }

Component::~Component() { RosterChanged(); }

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject_->tag == tag; }

}  // namespace eng
