// A library named like the game's runtime that lacks its entry point.
extern "C" int rackmoorSomethingElse()
{
    return 0;
}
