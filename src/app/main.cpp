/*
 * Hands the command line to Programa::executar and returns its exit code.
 */
#include "app/Programa.h"

int main(int argc, char **argv) { return Programa::executar(argc, argv); }
