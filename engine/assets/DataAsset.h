#pragma once
#include "engine/core/Object.h"

namespace eng {

// Base of authored data records (stage definitions, item tables...). A bundle's
// *.asset.json {"type": "StageData", <field>: <value>} is made through the type
// registry and its fields read like a component's. Derived types register with
// ENG_REGISTER(StageData, eng::DataAsset).
class DataAsset : public Object {
public:
    ~DataAsset() override = default;
    // After the fields have been read from the file.
    virtual void OnLoaded() {}
};

}  // namespace eng
