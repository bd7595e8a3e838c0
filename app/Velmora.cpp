// The one application object of the program.
#include "app/BlendApp.h"

CBlendApp theApp;
