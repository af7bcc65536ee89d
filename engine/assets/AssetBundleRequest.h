#pragma once
#include <string>
#include <typeindex>

#include "engine/assets/AssetBundle.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"

namespace eng {

// The answer of AssetBundle::LoadAssetAsync: completes at the start of a later frame;
// awaitable by routines. Failed, with a null asset, when the bundle was unloaded in between
// or holds no such asset.
class AssetBundleRequest : public AsyncOperation {
public:
    AssetBundleRequest(AssetBundle& bundle, std::string assetName, std::type_index type, bool (*accept)(Object*))
        : bundle_(&bundle), assetName_(std::move(assetName)), type_(type), accept_(accept) {}

    Object* asset() const { return asset_.get(); }
    template <class T>
    T* GetAsset() const {
        return dynamic_cast<T*>(asset_.get());
    }
    const std::string& assetName() const { return assetName_; }

    // For the asset system.
    void Finish() {
        AssetBundle* b = bundle_.get();
        if (b) asset_ = Ref<Object>(b->LoadAsset(assetName_, type_, accept_));
        Complete(asset_ == nullptr);
    }

private:
    Ref<AssetBundle> bundle_;
    std::string assetName_;
    std::type_index type_;
    bool (*accept_)(Object*);
    Ref<Object> asset_;
};

}  // namespace eng
