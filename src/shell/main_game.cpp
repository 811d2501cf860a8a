// quillaby-salon: the game in a window. It takes no options and stores nothing.
#include "shell/frame_loop.h"

int main() { return shell::runGame(); }
