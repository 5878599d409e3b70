#include <iostream>

int main(int, char**) {
  std::cerr << "ternix-cli: no commands yet\n";
  return 2;
}
