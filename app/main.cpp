#include <cstdio>
int main() { std::puts("knight"); return 0; }
