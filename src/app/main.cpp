// Entry point of かえでフワリング.
#include "app/Runner.h"

int main(int argc, char** argv) { return RunFromCommandLine(argc, argv); }
