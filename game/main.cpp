#include <cstdio>

int main() {
    std::puts("VESK 3417");
    return 0;
}
