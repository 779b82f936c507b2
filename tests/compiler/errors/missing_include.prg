// error: 2:1: #include: cannot find nowhere.ch
#include "nowhere.ch"
