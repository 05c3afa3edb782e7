#include <cstdio>

int main() {
  std::puts("isopaint " ISOPAINT_VERSION);
  return 0;
}
