/*
 * Holds the names of game states, layouts and difficulties, and turns typed words and level
 * numbers into the values the game uses. The name lists feed the lookups, where a negative result
 * means no match. The level readers return an empty string on success and an error text otherwise.
 */
#include "sim/GameNames.h"

#include "engine/NameText.h"
#include "engine/NumberText.h"
#include "game/Constants.h"

// Wording for people only: its order differs from layouts(), so no number may be read off it.
const char* GameNames::LAYOUT_CHOICES = "NORMAL, EASY, HARD or MORE_BRICKS";
const char* GameNames::DIFFICULTY_CHOICES = "NORMAL, EASY (the menu's VERY EASY) or EXTREMELY_EASY";

const std::vector<std::string>& GameNames::gameStates() {
    static const std::vector<std::string> names = {
        "MAIN_MENU",
        "SELECT_DIFFICULTY",
        "SELECT_LAYOUT",
        "SELECT_LEVEL",
        "SETTINGS",
        "PAUSE",
        "PLAY_____START",
        "PLAY_____TOUCH_WAIT",
        "PLAY_____PLAYING",
        "CLEAR_____START",
        "CLEAR_____SHOW_CLEAR_TEXT",
        "CLEAR_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON",
        "CLEAR_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON",
        "CLEAR_____SHOW_MENU",
        "CLEAR_____INTERSTITIAL_SHOW_START",
        "GAME_OVER_____START",
        "GAME_OVER_____SHOW_GAME_OVER_TEXT",
        "GAME_OVER_____SHOW_MENU",
        "GAME_OVER_____INTERSTITIAL_SHOW_START",
        "GAME_OVER_____RECTANGLE_AD_SHOW_WITH_NO_CLOSE_BUTTON",
        "GAME_OVER_____RECTANGLE_AD_SHOW_WITH_CLOSE_BUTTON",
        "GET_ITEM_____ITEM_SELECT",
        "MY_STAGES",
        "STAGE_EDITOR",
    };
    return names;
}

const std::vector<std::string>& GameNames::layouts() {
    static const std::vector<std::string> names = {"NORMAL", "EASY", "MORE_BRICKS", "HARD"};
    return names;
}

const std::vector<std::string>& GameNames::difficulties() {
    static const std::vector<std::string> names = {"NORMAL", "EASY", "EXTREMELY_EASY"};
    return names;
}

const std::vector<std::string>& GameNames::difficultyWords() {
    // Keep these in the order of difficulties(), since difficultyOf returns a match from either
    // list as the same value: "VERY EASY" stands where "EASY" does.
    static const std::vector<std::string> words = {"NORMAL", "VERY EASY", "EXTREMELY EASY"};
    return words;
}

int GameNames::layoutOf(const std::string& typed) { return engine::findName(typed, layouts()); }

int GameNames::difficultyOf(const std::string& typed) {
    const int value = engine::findName(typed, difficulties());
    return value >= 0 ? value : engine::findName(typed, difficultyWords());
}

// Players count levels from 1, the code from 0: "5" sets stage to 4. On an error stage keeps its
// old value.
std::string GameNames::readLevel(const std::string& typed, int& stage) {
    int level = 0;
    const std::string error = engine::readWholeInto(typed, 1, Constants::STAGE_NUM_MAX, level);
    if (error.empty()) stage = level - 1;
    return error;
}

std::string GameNames::readLevelRange(const std::string& typed, int& first, int& last) {
    const size_t dash = typed.find('-');
    int a = 0;
    int b = 0;
    // Without a dash, substr takes the whole text and both ends read the same level: "4" gives 3
    // and 3, while "3-7" gives 2 and 6.
    std::string error = readLevel(typed.substr(0, dash), a);
    if (error.empty()) error = dash == std::string::npos ? readLevel(typed, b) : readLevel(typed.substr(dash + 1), b);
    // A reversed range such as "7-3" fails too. One message about the whole text replaces
    // readLevel's own, and first and last are written only once both ends are good.
    if (!error.empty() || b < a) {
        return "'" + typed + "' is not A-B or A, stages 1 to " + std::to_string(Constants::STAGE_NUM_MAX) +
               " with A at most B";
    }
    first = a;
    last = b;
    return "";
}
