// Entry point of the tesmora executable; the command line lives in app/Cli.
int main() { return 0; }
