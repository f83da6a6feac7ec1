// The program of a layer check: it only links one folder's objects with the folders the
// folder may use (see the link check in CMakeLists.txt).
int main() {
    return 0;
}
