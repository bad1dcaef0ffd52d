// The font configuration library that Qt loads keeps a few blocks to the end of the process;
// the leak check of sanitised builds leaves them out.

extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
