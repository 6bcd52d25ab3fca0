/*
 * Keeps the pixel art as rows of text and hands it out by reference. Picture lists are built on
 * the first call: each entry is completed from its left half or taken as drawn, then the whole
 * list is validated, and a bad row ends the program. letterCode ties the letters to grid cell
 * codes, both for that validation and for the painters in Designer.cpp. The font is a separate
 * table that skips the validation, since its '#' means a set pixel and not a colour.
 */
#include "Art.h"

#include <cstdlib>
#include <iostream>
#include <map>

namespace Art {

// The results are the cell codes that go into a Grid, so they must agree with BREAKABLE_COLOURS
// and the 11 tested for in Designer.cpp. They are not consecutive: no letter gives 7, 8 or 10.
// Painters skip a cell on 0, while checkPicture rejects anything negative, so empty and unknown
// have to stay distinct.
int letterCode(char c) {
    switch (c) {
    case '.': return 0;
    case 'g': return 1;
    case 'c': return 2;
    case 'y': return 3;
    case 'o': return 4;
    case 'v': return 5;
    case 'w': return 6;
    case 'm': return 9;
    // As a picture letter this passes checkPicture and would be painted as an unbreakable block.
    // paintWord never sends its glyph marks through here; it compares them with '#' itself and
    // picks a colour of its own.
    case '#': return 11;
    case 'r': return 12;
    // Matching is by exact character, so a capital 'R' or a space ends up here too.
    default: return -1;
    }
}

namespace {

// Symmetric pictures are drawn as their left half up to and including the middle column;
// mirroring them here keeps both halves exactly alike.
Picture mirrored(const char* name, std::vector<std::string> half) {
    Picture p{name, {}};
    for (const auto& row : half) {
        // The last column is the axis and is left out of the reflection, or it would appear twice.
        // A half of n letters gives 2n - 1, so mirrored pictures have an odd width.
        std::string left = row.substr(0, row.size() - 1);
        // The heart's first half "..rrr.." is followed by ".rrr..", giving "..rrr...rrr..", 13
        // wide with the dip on the axis. Halves of unequal length stay unequal after this, 6 and 7
        // becoming 11 and 13, so checkPicture still catches a slip in the drawing.
        p.rows.push_back(row + std::string(left.rbegin(), left.rend()));
    }
    return p;
}

// For pictures without a symmetry axis, or with an even width such as the car's 16 columns, which
// mirrored() cannot produce.
Picture asDrawn(const char* name, std::vector<std::string> rows) { return Picture{name, std::move(rows)}; }

// The painters index every row up to the width of the first one without testing bounds, so a short
// row would be read past its end. Stopping here, with the picture and the row named, keeps such a
// slip from reaching them.
void checkPicture(const Picture& p) {
    for (const auto& row : p.rows) {
        // The first row sets the measure. If that row is the one with the wrong length, the
        // message names the first later row that differs from it.
        if (static_cast<int>(row.size()) != p.width()) {
            std::cerr << "picture " << p.name << ": ragged row '" << row << "'\n";
            std::exit(1);
        }
        for (char c : row) {
            // Only negative codes fail; '.' gives 0 and is accepted as an empty cell.
            if (letterCode(c) < 0) {
                std::cerr << "picture " << p.name << ": unknown colour letter '" << c << "'\n";
                std::exit(1);
            }
        }
    }
}

// Takes the list by value and hands it back, so that a static list can be checked inside its own
// initialiser, before any caller sees an entry.
std::vector<Picture> checked(std::vector<Picture> list) {
    for (const auto& p : list) checkPicture(p);
    return list;
}

}  // namespace

// The position in this list is the picture's identity: deckFor deals indexes and paintPicture
// looks them up, 0 being the heart and 1 the star. Reordering entries swaps what stages show.
// Adding or removing one also changes the deck's length, and with it the random numbers drawn in
// the shuffle, so stages with no picture at all can change as well.
const std::vector<Picture>& pictures() {
    // Built once, on the first call, so a bad row ends the program then and not at start-up. The
    // rows given to mirrored() are halves: the star's 8 letters stand for 15 columns.
    static const std::vector<Picture> all = checked({
        mirrored("heart", {"..rrr..", ".rrrrr.", "rrrrrrr", "rrrrrrr", "rrrrrrr", ".rrrrrr", "..rrrrr", "...rrrr",
                           "....rrr", ".....rr", "......r"}),
        mirrored("star", {".......o", "......oy", "......oy", ".....oyy", "ooooooyy", ".oyyyyyy", "..oyyyyy",
                          "...oyyyy", "....oyyy", "...oyyyy", "...oyyyo", "..oyyyo.", "..oyyo..", ".oyo....",
                          ".oo....."}),
        asDrawn("fish", {".....cccccc.........", "...ccccyccccc....oo.", "..cccccyccccccc.ooo.",
                         ".cwcccccyccccccoooo.", "ccccccccycccccooooo.", ".ccccccyccccccoooo..",
                         "..cccccyccccccc.ooo.", "...ccccyccccc....oo.", ".....cccccc........."}),
        mirrored("cat face", {".o......", ".oo.....", ".omo....", ".ooooooo", "oooooooo", "oooggooo", "ooogvooo",
                              "oooooooo", "wwooooor", "oowwoooo", ".oooowww", "..oooooo", "....oooo"}),
        asDrawn("house", {"......r....mm..", ".....rrr...mm..", "....rrrrr..mm..", "...rrrrrrr.mm..",
                          "..rrrrrrrrrmm..", ".rrrrrrrrrrrrr.", "rrrrrrrrrrrrrrr", ".wwwwwwwwwwwww.",
                          ".wccwwwwwwwccw.", ".wccwwwwwwwccw.", ".wwwwwwooowwww.", ".wwwwwwooowwww.",
                          ".wwwwwwoyowwww.", ".wwwwwwooowwww."}),
        mirrored("fir tree", {"......y", ".....gg", "....ggg", "...gggg", ".....gg", "....ggg", "..grggg",
                              ".gggggg", "....ggg", "..gmggg", "ggggggg", ".....oo", ".....oo", "....ooo"}),
        mirrored("mushroom", {"....rrr", "..rrrrr", ".rrwwrr", ".rwwwrr", "rrwwrrr", "rrrrrrw", "rrrrrrw",
                              ".rrrrrr", "...wwww", "...wwww", "...wwww", "..wwwww"}),
        mirrored("rocket", {"....r", "...rr", "...ww", "..www", "..wwc", "..wcc", "..wwc", "..www", "..www",
                            "..www", ".rwww", "rrwww", "rr.ww", "r..oo", "...yo", "....y"}),
        mirrored("arrow", {".....g", "....gg", "...ggg", "..gggg", ".ggggg", "gggggg", "...ggg", "...ggg",
                           "...ggg", "...ggg", "...ggg", "...ggg"}),
        mirrored("smiley", {"....yyy", "..yyyyy", ".yyyyyy", ".yyvyyy", "yyyvyyy", "yyyyyyy", "yyyyyyy",
                            "yryyyyy", "yyryyyy", ".yyrrrr", ".yyyyyy", "..yyyyy", "....yyy"}),
        asDrawn("moon", {"....yyyyy....", "..yyyyyyy....", ".yyyyyy......", ".yyyyy.....w.", "yyyyy........",
                         "yyyyy........", "yyyyy.....w..", "yyyyy........", "yyyyy........", ".yyyyy.......",
                         ".yyyyyy....w.", "..yyyyyyy....", "....yyyyy...."}),
        mirrored("sun", {".......y", ".y.....y", "..y.....", ".....ooo", "....oooo", "...ooyyy", "...oyyyy",
                         "yy.oyyyy", "...oyyyy", "...ooyyy", "....oooo", ".....ooo", "..y.....", ".y.....y",
                         ".......y"}),
        mirrored("flower", {".....mm", "....mmm", ".mm.mmm", "mmmmmyy", ".mmmyyy", "..mmyyy", ".mmmmyy",
                            "mmmm.mm", ".m...mm", "......g", "..gg..g", "...gg.g", "....ggg", "......g",
                            "......g"}),
        mirrored("apple", {"......o", ".....go", "..rrr.o", ".rrrrrr", "rrrrrrr", "rrrrrrr", "rrrrrrr",
                           "rrrrrrr", "rrrrrrr", ".rrrrrr", ".rrrrrr", "..rrr.r"}),
        asDrawn("umbrella", {".......w.......", "....mmmmmmm....", "..mmmmmmmmmmm..", ".mmmmmmmmmmmmm.",
                             "mmmmmmmmmmmmmmm", "m...m..o..m...m", ".......o.......", ".......o.......",
                             ".......o.......", ".......o.......", ".......o.......", "....o..o.......",
                             ".....oo........"}),
        mirrored("ghost", {"....ccc", "..ccccc", ".cccccc", ".cwwccc", "ccwvccc", "ccccccc", "ccccccc",
                           "ccccccc", "ccccccc", "ccccccc", "cc.ccc."}),
        mirrored("ladybird", {"...v...", "....vvv", "..rrrrv", ".rvrrrv", "rrrrrrv", "rvvrrrv", "rvvrrrv",
                              "rrrrrrv", "rrrrvrv", ".rrrrrv", "..rrrrv", "....rrv"}),
        mirrored("crown", {"y......y", "yy....yy", "yyy..yyy", "yyyyyyyy", "yryyyyyc", "yyyyyyyy", "oooooooo"}),
        mirrored("gem", {"..wwwww", ".cwcccc", "ccccccc", ".cccccc", "..ccccc", "...cccc", "....ccc", ".....cc",
                         "......c"}),
        asDrawn("sailboat", {".......o.......", "......wo.......", ".....wwo.y.....", "....wwwo.yy....",
                             "...wwwwo.yyy...", "..wwwwwo.yyyy..", ".wwwwwwo.yyyyy.", "wwwwwwwo.yyyyyy",
                             ".......o.......", "ooooooooooooooo", ".rrrrrrrrrrrrr.", "..rrrrrrrrrrr..",
                             "ccccccccccccccc", ".c.c.c.c.c.c.c."}),
        asDrawn("car", {"....rrrrrr......", "...rcccrcccr....", "..rrcccrcccrr...", "rrrrrrrrrrrrrrrr",
                        "wrrrrrrrrrrrrrry", "rrrrrrrrrrrrrrrr", "..vvv.....vvv...", "..vvv.....vvv..."}),
        asDrawn("duck", {"....yyyy......", "...yyyyyy.....", ".ooyvyyyy.....", "oooyyyyyy.....",
                         "....yyyy......", ".....yyy.....y", "...yyyyyyyyyyy", "..yyyyyyyyyyyy",
                         "..yyyyyyyyyyy.", "...yyyyyyyyy..", "....yyyyyyy...", "cccccccccccccc"}),
        mirrored("butterfly", {"....o...", ".....o..", "mmm....o", "mmmmm..o", "mmymmm.o", "mmmmmmmo",
                               ".mmmmmmo", "..mmmmmo", "..ccccco", ".ccyccco", ".cccccco", "..ccc..o"}),
        mirrored("bell", {"......y", "....yyy", "...yyyy", "..yyyyy", "..yyyyy", "..yyyyy", ".yyyyyy", ".yyyyyy",
                          "yyyyyyy", "ooooooo", ".....oo"}),
        asDrawn("lightning", {".....yyyyy", "....yyyyy.", "...yyyyy..", "..yyyyy...", ".yyyyy....",
                              "yyyyyyyyyy", ".yyyyyyyy.", "......yyy.", ".....yyy..", "....yyy...",
                              "...yy.....", "..y......."}),
        asDrawn("notes", {"....vvvvvv", "....vvvvvv", "....v....v", "....v....v", "....v....v", "....v....v",
                          "....v....v", "....v....v", ".vvvv.vvvv", "vvvvv.vvvv", "vvvv..vvv.", ".vv....vv."}),
        mirrored("anchor", {"....cc", "...c..", "....cc", ".....c", "..cccc", ".....c", ".....c", ".....c",
                            "c....c", "cc...c", ".cc..c", "..cccc", "....cc"}),
        mirrored("snowman", {"..vvvv", "..vvvv", "vvvvvv", "..wwww", "..wvww", "..wwwo", "...www", "..rrrr",
                             ".wwwww", "wwwwwv", "wwwwww", "wwwwwv", "wwwwww", ".wwwww"}),
        mirrored("cactus", {"......g", ".....gg", ".g...gg", ".g...gg", ".g...gg", ".gg..gg", "..ggggg", ".....gg",
                            ".....gg", ".....gg", ".oooooo", "..ooooo", "..ooooo"}),
        mirrored("ice cream", {"....mm", "..mmmm", ".mmmmm", "mmmmmm", "mymmmm", ".wwwww", "wwwwww", ".wwwww",
                               ".ooooo", "..oyoo", "..oooo", "...ooo", "...ooo", "....oo", ".....o"}),
        mirrored("robot", {"......r", "......w", ".wwwwww", ".wwwwww", ".wccwww", ".wccwww", ".wwwwww", "owwwwww",
                           ".wwwwww", ".wryryr", ".wwwwww", "..vvvvv"}),
        mirrored("owl", {".o.....", ".oo....", ".oooooo", "owwwooo", "owvwooo", "owwwooy", ".oooooo", "oocococ",
                         "ocococo", "oocococ", ".ococoo", "..ooooo", "..y.y.."}),
        mirrored("frog", {".ggg....", "gwwwg...", "gwvwgggg", "gggggggg", "gggggggg", "gggggggg", "grrrrrrr",
                          ".ggggggg", "..gggggg"}),
        mirrored("penguin", {"...vvv", "..vvvv", ".vwvww", ".vwwwo", "vvwwww", "vwwwww", "vwwwww", "vwwwww",
                             ".vwwww", "..vwww", ".oo..."}),
        asDrawn("turtle", {"....gggggg......", "...gyggyggg.....", "..gggyyggggg..gg", ".ggyggggyggggggv",
                           ".gggggyygggggggg", "..oooooooooooo..", "..oo......oo....", "..oo......oo...."}),
        mirrored("castle", {".......r", ".......w", "w.w..www", "www..www", "www.wwww", "wwwwwwww", "wvwwwwvw",
                            "wwwwwwww", "wwwwwwoo", "wwwwwooo", "wwwwwooo"}),
        asDrawn("key", {".yyy...........", "y...y..........", "y...yyyyyyyyyyy", "y...y......y.y.",
                        ".yyy.......y.y."}),
        asDrawn("planet", {"......oooo.......", "....oooooooo.....", "...oooooooooo..cc", "..ooooooooooooccc",
                           ".ccccccccccccccc.", "ccc.oooooooooo...", "cc..oooooooooo...", "....ooooooooo....",
                           ".....oooooooo....", "......oooo......."}),
    });
    // The list lives until the program ends, so callers may hold on to references to its entries.
    return all;
}

// Position matters here twice over: deckFor uses it as the index and its parity as the variant.
// The small heart at 0 is laid in straight rows, the small star at 1 with every other row shifted
// by half a pitch. Inserting an entry flips that look for those after it.
const std::vector<Picture>& tiles() {
    // paintWallpaper replaces the most used letter of a tile with a palette colour and leaves the
    // others alone. The small flower, mirrored, has four m, one y and one g, so its petals change
    // colour while the centre and the stem keep theirs. A tile drawn in one letter is recoloured
    // as a whole.
    static const std::vector<Picture> all = checked({
        mirrored("small heart", {".rr.", "rrrr", "rrrr", ".rrr", "..rr", "...r"}),
        mirrored("small star", {"..y", "yyy", ".yy", "y.."}),
        asDrawn("small fish", {".ccc.c", "cvcccc", "cccccc", ".ccc.c"}),
        mirrored("small flower", {"..m", ".my", "..m", "..g"}),
        mirrored("small diamond", {"..c", ".cc", "ccc", ".cc", "..c"}),
        mirrored("small arrow", {"..g", ".gg", "ggg", "..g", "..g"}),
        mirrored("small mushroom", {"..rr", ".rwr", "rrrr", "..ww", "..ww"}),
        mirrored("small ghost", {".cc", "cvc", "ccc", "c.c"}),
    });
    return all;
}

// Never fails: a character missing from the table, lower-case letters included, gets the blank
// glyph.
const std::vector<std::string>& glyph(char c) {
    // paintWord reads exactly 7 rows of 5 characters from a glyph, and checkPicture does not look
    // at this table, so a new entry must be given that shape by hand. Any character other than '#'
    // counts as unset.
    static const std::map<char, std::vector<std::string>> font = {
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
        {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
        {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
        {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
        {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
        {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
        {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
        {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
        {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
        {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    };
    // Blank but full-sized, so the caller's loops can read it like any other glyph. An unknown
    // character then leaves a gap one letter wide and the letters after it keep their places.
    static const std::vector<std::string> blank(7, ".....");
    // The map is const, so find is used: operator[] would need to insert a missing key.
    const auto it = font.find(c);
    // Both branches are static objects of the same const type, so the expression yields a
    // reference to one of them and not to a temporary copy that would be gone after the return.
    return it == font.end() ? blank : it->second;
}

}  // namespace Art
