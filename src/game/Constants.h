#pragma once

class Constants {
public:
    static constexpr int STAGE_NUM_MAX = 108;  // stages 0..107 in every layout
    static constexpr int LIFE_NUM_MAX = 50;
    static constexpr int LIFE_NUM_DEFAULT = 3;
};
