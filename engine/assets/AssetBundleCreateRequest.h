#pragma once
#include <string>

#include "engine/assets/AssetBundle.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"

namespace eng {

// The answer of AssetBundle::LoadFromFileAsync; awaitable by routines.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    explicit AssetBundleCreateRequest(std::string nameOrPath) : nameOrPath_(std::move(nameOrPath)) {}
    // Null until done, and when the load failed.
    AssetBundle* assetBundle() const { return bundle_.get(); }
    const std::string& nameOrPath() const { return nameOrPath_; }

    // For the asset system.
    void Finish(AssetBundle* bundle) {
        bundle_ = Ref<AssetBundle>(bundle);
        Complete(bundle == nullptr);
    }

private:
    std::string nameOrPath_;
    Ref<AssetBundle> bundle_;
};

}  // namespace eng
