/*
 * Defines the program's entry point, through which wxWidgets creates and runs Tessel2.
 */
#include "app/Tessel2.h"

wxIMPLEMENT_APP(Tessel2);
