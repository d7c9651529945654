// The host runner (being written).
int main() { return 0; }
