#include "driver.h"

int main(int argc, char** argv) { velt::run(argc, argv); }
