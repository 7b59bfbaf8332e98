// A program whose library search path holds an empty and a relative entry.
int main() {
    return 0;
}
