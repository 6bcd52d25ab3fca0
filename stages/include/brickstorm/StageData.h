#pragma once

namespace StageData {
enum class Set { NORMAL, EASY, HARD, MORE_BRICKS };
int rows(Set set);
int columns(Set set);
const char* designText(Set set, int design);
const char* mainMenuText();
int cellCode(char legendChar);
}  // namespace StageData
