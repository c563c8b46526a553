#pragma once

// The browser compiles each WebAssembly function in a quick form when it is first called and
// in its optimising compiler only once the function has run for a while, and a call that has
// begun ends in the code it began in. So on a page just opened, the user's first Load PNG of a
// large picture ran the slow forms for most of its work. The page runs the picture code once
// on a small picture of its own as it starts, before it is ready, and the user's first Load
// PNG, preview and Export PNG find the optimised code. Row "Importing a 1024 x 1024 PNG: the
// page's Open, Load PNG and Save vs tessel-cli import": the core's part of the first Load PNG
// took 13.3 ms with this and 20.4 ms without (a later one 9 ms); the page was ready 4 ms later.

namespace tessel::web {

void WarmUpPictureCode();

}  // namespace tessel::web
