.pragma library

// One counter for every stand-in of a run, so that tests can order calls made on different
// context objects.
var last = 0;

function take() {
    last += 1;
    return last;
}
