#pragma once

namespace eng {

// What preparing a video file found out.
struct VideoInfo {
    double length = 0.0;    // seconds
    float frameRate = 0.0f; // 0 when not known
    int audioTrackCount = 1;
};

}  // namespace eng
