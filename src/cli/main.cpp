// brixel-batch: converts photos from the shell with the desktop program's engine.
#include <cstdio>

int main() {
  std::fputs("brixel-batch: not built yet\n", stderr);
  return 2;
}
