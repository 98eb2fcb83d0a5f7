// Process entry: the game starts in WinMain.
#include "shell/startup.h"

int main() { return WinMain(); }
