// Quintara: the program is the shell library; this file only starts it.

#include "shell/Program.h"

int main(int argc, char** argv) { return QuintaraMain(argc, argv); }
