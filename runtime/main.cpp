// The process entry of every program: hands the command line to the runtime's start-up.
#include "runtime/vm.h"

int main(int argc, char** argv) { return xb::StartUp(argc, argv); }
