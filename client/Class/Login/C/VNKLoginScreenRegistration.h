#pragma once

// Makes the portal's pages and games open this library's login screen (through QVLoginScreenFactory). The
// executable calls it once at start-up, before the first page can ask for a login.
void VNKRegisterLoginScreen();
