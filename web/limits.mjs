// limits.mjs -- the rule of the page's benchmarks for a figure over its limit: the
// times depend on the machine and on what else it does, so what is over a limit is
// measured once more, and only what is over it twice fails: a busy moment passes, a slow
// page does not.

// The descriptions of the checks that are over: checks is [[over, what], ...].
export const overOf = (checks) => checks.filter(([over]) => over).map(([, what]) => what);

// Measures with measure (which returns what is over), again where anything is, and
// prints and returns what was over both times.
export async function overTwice(measure) {
  let over = await measure();
  if (over.length > 0) {
    console.log(`over a limit once (${over.join('; ')}): measuring again`);
    over = await measure();
  }
  for (const what of over) {
    console.log(`over the limit: ${what}`);
  }
  return over;
}
