// Drawing pieces the archives' screens share: a picture over a 48-pixel cell and white texts in
// the small and the default font.
#pragma once

// A picture stretched over a whole menu cell, key colour transparent.
void DrawOverCell(int cell, int handle);
void DrawSmallWhiteText(int x, int y, const char* text);
void DrawDefaultWhiteText(int x, int y, const char* text);
