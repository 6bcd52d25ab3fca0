#include "sim/GameNames.h"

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
