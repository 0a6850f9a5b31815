#include <cstdio>
int main() { std::puts("tollkeep"); return 0; }
