/*
 * Builds the array of display names from the resource strings on the first call and returns that
 * same array afterwards.
 */
#include "script/TksSpecialVarNames.h"

#include "resources/vx_const_script.h"

const std::array<std::string, kSpecialValueCount> &ksSpecialVarNames()
{
    static const std::array<std::string, kSpecialValueCount> names = {
        vx_const::svar1, vx_const::svar2, vx_const::svar3, vx_const::svar4, vx_const::svar5,
        vx_const::svar6, vx_const::svar7, vx_const::svar8, vx_const::svar9};
    return names;
}
