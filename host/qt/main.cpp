// STUB: replaced by the application entry point.
int main() { return 0; }
