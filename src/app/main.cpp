#include <cstdio>
int main() { std::puts("cluckwerk"); return 0; }
