#include "Web/Marrowby/ControlShell/Internal/ToolbarImages.h"

#include <array>

#include "Platform/Gfx/Surface.h"

namespace qor::marrowby::internal {
namespace {

using Pattern = std::array<const char*, 8>;

// '#' dark, 'b' blue, 'r' red, 'g' green, 'y' yellow, 'w' white; anything else the mask.
constexpr Pattern kPatterns[15] = {
    /*1 filter*/ {"########", "#wwwwww#", ".#wwww#.", "..#ww#..", "...##...", "...#b...", "...#b...", "...##..."},
    /*2 */ {"........", "........", "........", "........", "........", "........", "........", "........"},
    /*3 reload*/ {"..bbbb..", ".b....b.", "b.......", "b.....b.", "b....bbb", "b.....b.", ".b....b.", "..bbbb.."},
    /*4 profile*/ {"..####..", "..#yy#..", "..#yy#..", "...##...", ".######.", "#bbbbbb#", "#bbbbbb#", "########"},
    /*5 commit*/ {"########", "#b####b#", "#b#ww#b#", "#b####b#", "#bbbbbb#", "#b####b#", "#b#ww#b#", "########"},
    /*6 units*/ {"..####..", "..#ww#..", "..####..", "...##...", ".######.", ".#....#.", "###..###", "#w#..#w#"},
    /*7 details*/ {"########", "#wwwwww#", "#w####w#", "#wwwwww#", "#w####w#", "#wwwwww#", "#w###ww#", "########"},
    /*8 about*/ {"..bbbb..", ".bbwwbb.", "bbbbbbbb", "bbbwwbbb", "bbbwwbbb", "bbbwwbbb", ".bbwwbb.", "..bbbb.."},
    /*9 users*/ {".##..##.", "#yy##yy#", "#yy##yy#", ".##..##.", "########", "#bb##gg#", "#bb##gg#", "########"},
    /*10 attributes*/ {"........", "#.######", "........", "#.######", "........", "#.######", "........", "#.######"},
    /*11 report*/ {"#.......", "#.....r.", "#..g..r.", "#..g..r.", "#b.g..r.", "#b.g.br.", "#b.g.br.", "########"},
    /*12 go to*/ {"........", "....#...", "....##..", "#######.", "########", "#######.", "....##..", "....#..."},
    /*13 export*/ {"#####...", "#www#...", "#www#.g.", "#www#ggg", "#www#.g.", "#www#.g.", "#www#...", "#####..."},
    /*14 print*/ {"..####..", "..#ww#..", "########", "#bbbbbb#", "#bbbbgb#", "########", "..#ww#..", "..####.."},
    /*15 time off*/ {"########", "#rrrrrr#", "########", "#w#w#w##", "########", "#w#g#w##", "########", "........"},
};

gfx::Color ColourOf(char c) {
  switch (c) {
    case '#': return 0x00404040;
    case 'b': return 0x00C06020;
    case 'r': return 0x002020C0;
    case 'g': return 0x00208020;
    case 'y': return 0x0060C0E0;
    case 'w': return 0x00FFFFFF;
    default: return 0x00C0C0C0;
  }
}

}  // namespace

gfx::Picture ToolbarImage(int Number) {
  gfx::Surface image(16, 16, 0x00C0C0C0);
  const Pattern& pattern = kPatterns[(Number - 1) % 15];
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      const gfx::Color c = ColourOf(pattern[y][x]);
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) image.SetPixel(2 * x + dx, 2 * y + dy, c);
    }
  return gfx::Picture::FromSurface(image);
}

}  // namespace qor::marrowby::internal
