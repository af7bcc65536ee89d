/*
 * Turns the slider's value into the index of the first visible segment and switches the segment
 * objects to match. Awake takes the segment count and the starting index, and UpdateBar compares
 * each new index with the stored one before it touches an object. Awake itself switches nothing,
 * so the segments' authored states must fit the slider's starting value.
 */
#include "game/audio_ui/SegmentedBar.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace game {
namespace {

constexpr int kMaxSegments = 100;  // the step 100 div count must not be 0

}  // namespace

void SegmentedBar::Awake() {
    _barSlider = GetComponent<eng::Slider>();
    _segmentCount = static_cast<int>(SegmentList.size());
    if (!HasUsableCount()) {
        eng::Log::Warning("SegmentedBar on '" + gameObject().name + "' needs 1 to 100 segments, has " +
                          std::to_string(_segmentCount));
        return;
    }
    if (_barSlider) _currentVisibleSegment = FirstShownSegment(_barSlider->value());
}

// Also keeps an empty list from reaching the division by the count in FirstShownSegment.
bool SegmentedBar::HasUsableCount() const { return _segmentCount >= 1 && _segmentCount <= kMaxSegments; }

int SegmentedBar::FirstShownSegment(float value) const {
    // Integer division: 7 segments give a step of 14, so value 0.5 gives floor(50 / 14) = 3 and
    // value 1 gives 7, which hides them all.
    const int step = 100 / _segmentCount;
    return eng::Mathf::FloorToInt(value * 100.0f / static_cast<float>(step));
}

void SegmentedBar::UpdateBar(float newValue) {
    // Stored before the early returns, so currentValue() follows the slider even when no segment
    // changes.
    _currentValue = newValue;
    if (!HasUsableCount()) return;
    const int first = FirstShownSegment(newValue);
    if (first == _currentVisibleSegment) return;
    _currentVisibleSegment = first;
    // The list may have shrunk since the count was taken.
    const int count = std::min(_segmentCount, static_cast<int>(SegmentList.size()));
    for (int i = 0; i < count; ++i) {
        eng::GameObject* segment = SegmentList[static_cast<size_t>(i)].get();
        if (!segment) continue;
        const bool shown = i >= first;
        if (segment->activeSelf() != shown) segment->SetActive(shown);
    }
}

eng::Routine SegmentedBar::Test() {
    float timer = 0.0f;
    bool up = true;
    while (_barSlider) {
        co_await eng::WaitForSeconds{0.1f};
        // The slider can be destroyed during the wait, so it is checked again before use.
        if (!_barSlider) break;
        timer += 0.1f;
        if (timer > 1.0f) {
            up = !up;
            timer = 0.0f;
        }
        _barSlider->SetValue(_barSlider->value() + (up ? 0.1f : -0.1f));
    }
}

void SegmentedBar::Reflect(eng::TypeBuilder<SegmentedBar>& b) {
    b.Field("SegmentList", &SegmentedBar::SegmentList).Method("UpdateBar", &SegmentedBar::UpdateBar);
}

ENG_REGISTER(SegmentedBar, eng::Behaviour)

}  // namespace game
