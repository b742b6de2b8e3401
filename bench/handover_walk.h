// The hand-overs of the program chain as the X server sees them: the bench
// starts the chain at its menu and walks menu -> kordex -> menu,
// menu -> lesson -> menu, menu -> kordex -> lesson -> menu and menu -> the
// typing course (left with Esc held, not timed), ROUNDS times.
// At each hand-over it lets go of the key that leaves the program and
// watches every frame the display puts into its window until the window has
// been quiet for a while: the time from the release to the next program's
// screen (the last frame), and, in a second walk that copies each frame out
// of the X server (the server held while it copies, so no frame goes by
// unseen), the frames that are black or neither the wait screen nor the
// next screen (half-drawn).
#pragma once

namespace bench {

// argv: the chain's first program and its arguments, started in the current
// directory (which holds the lesson file BENCH.LES; the programs are in
// the folder argv[0] names, the course's word data beside it).
// Prints one "name value" line per figure; returns the exit status.
int walk_handovers(int rounds, char** argv);

}  // namespace bench
