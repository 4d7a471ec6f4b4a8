/* Stand-in for the directory-relocation library.
 *
 * int get_relocated_dir(const char *name, char *buffer, int size)
 *   > 0  the relocated path of the directory was written into buffer
 *   0    the directory is not relocated
 *   < 0  an error
 *
 * Behaviour, from the environment of the process:
 *   ZURELOCATIONS_RELOCATE    "name=path;name=path..." relocates the named directories
 *   ZURELOCATIONS_FAIL        a directory name (or "*" for all) answered with -1
 *   ZURELOCATIONS_UNTERMINATED a directory name whose answer fills the whole buffer
 *                              with 'x' and no terminating NUL
 */
#include <stdlib.h>
#include <string.h>

#define ZURELOCATIONS_EXPORT __attribute__((visibility("default")))

static int matches(const char *setting, const char *name)
{
    return setting != NULL && (strcmp(setting, "*") == 0 || strcmp(setting, name) == 0);
}

ZURELOCATIONS_EXPORT int get_relocated_dir(const char *name, char *buffer, int size)
{
    const char *list;
    size_t nameLength;

    if (name == NULL || buffer == NULL || size <= 0)
        return -1;
    if (matches(getenv("ZURELOCATIONS_FAIL"), name))
        return -1;
    if (matches(getenv("ZURELOCATIONS_UNTERMINATED"), name)) {
        memset(buffer, 'x', (size_t)size);
        return 1;
    }

    list = getenv("ZURELOCATIONS_RELOCATE");
    nameLength = strlen(name);
    while (list != NULL && *list != '\0') {
        const char *end = strchr(list, ';');
        size_t itemLength = end ? (size_t)(end - list) : strlen(list);
        if (itemLength > nameLength && strncmp(list, name, nameLength) == 0 && list[nameLength] == '=') {
            size_t pathLength = itemLength - nameLength - 1;
            if (pathLength + 1 > (size_t)size)
                return -1;
            memcpy(buffer, list + nameLength + 1, pathLength);
            buffer[pathLength] = '\0';
            return 1;
        }
        list = end ? end + 1 : NULL;
    }
    return 0;
}
