/*
 * Ids come from an atomic counter; destruction clears the life flag that handles share.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<int> nextObjectId{1};
}

Object::Object() : id_(nextObjectId.fetch_add(1)), life_(std::make_shared<LifeBlock>()) {}

Object::~Object() { life_->alive = false; }

}  // namespace eng
