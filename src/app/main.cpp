/*
 * Passes the command line to Main and returns its result as the process's exit status.
 */
#include "app/app.h"

int main(int argc, char** argv) {
  return velorand::app::Main(argc, argv);
}
