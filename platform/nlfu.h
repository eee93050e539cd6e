/* Function-unit library nlfu (libnlfu.so).
 *
 * The update tool uses this library only for its version, which start-up
 * checks against the minimum it was built for.
 */
#ifndef PLATFORM_NLFU_H
#define PLATFORM_NLFU_H

#ifdef __cplusplus
extern "C" {
#endif

/* Error of a null buffer. */
#define NLFU_ERR_NULL_ARGUMENT (-1301)

/* Writes the version text ("02.02.00") into version, which must hold 256
 * bytes: 0, or NLFU_ERR_NULL_ARGUMENT. */
int NLFU_GetDLLVersion(char* version);

#ifdef __cplusplus
}
#endif

#endif
