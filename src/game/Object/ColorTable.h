#pragma once

#include "engine/Math.h"

// Colour of a ball or block by its colour code; codes without an entry are white.
inline engine::Color colorForCode(int code) {
    switch (code) {
        case 1: return {0.0f, 1.0f, 0.0f, 1.0f};
        case 2: return {0.0f, 1.0f, 1.0f, 1.0f};
        case 3: return {1.0f, 1.0f, 0.0f, 1.0f};
        case 4: return {1.0f, 0.65f, 0.0f, 1.0f};
        case 5: return {0.58f, 0.0f, 0.83f, 1.0f};
        case 7: return {0.54f, 0.54f, 0.54f, 1.0f};
        case 8: return {0.0f, 0.0f, 0.0f, 1.0f};
        case 9: return {1.0f, 0.0f, 1.0f, 1.0f};
        case 11: return {0.47f, 0.47f, 0.47f, 1.0f};
        case 12: return {1.0f, 0.0f, 0.0f, 1.0f};
        case 21: return {0.8f, 0.8f, 0.8f, 1.0f};
        default: return {1.0f, 1.0f, 1.0f, 1.0f};
    }
}
