// Real mouse clicks anywhere on the display, through the X server's XTEST
// extension: the pointer moves and its button goes down and up as if a user
// did it, so the click reaches whichever window lies under it, the plug-in's
// own window inside the host's included.
#pragma once

// Whether the display offers XTEST.
bool canSendRealClicks();

// Moves the pointer to the screen position and clicks the button there
// (1 left, 3 right).
void sendRealClick(int screenX, int screenY, unsigned int button = 1);

// Presses and releases the key that X names so ("Tab", "Return", "space")
// in whichever window has the keyboard.
void sendRealKey(const char* keysymName);
