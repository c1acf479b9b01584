/*
 * Defines the PowerupSet script class as a plain subclass of Object.
 */
#include "zk/PowerupSet.h"

#include <ruby.h>

void PowerupSet::InitRuby()
{
    rb_define_class("PowerupSet", rb_cObject);
}
