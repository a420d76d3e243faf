// The application entry: wiring of flags, settings and the platform implementations.
int main() { return 0; }
