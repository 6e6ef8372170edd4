// A library that loads but exports no table.
extern "C" int ZbSomethingElse() { return 1; }
