// quillaby-salon: the game in a window. It takes no options and stores nothing.
#include "shell/desktop_startup.h"

int main() { return shell::runGame(); }
