// A library with nothing in it: only its links matter.
