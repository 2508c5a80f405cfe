#pragma once

// The window's resources (window_resources.rc), linked into every program
// that shows it.

// The window's icon, which is also the program file's: Explorer shows a
// program's first icon.
#define INDUCTIVE_FORM_ICON 1
