/*
 * Passes the process arguments to ri::RunApp and returns its result as the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return ri::RunApp(argc, argv); }
