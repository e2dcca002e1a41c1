// readme_picture.mjs -- takes the README's picture of the page: the page on a 360 px
// phone, in Chromium, after the README's run of purchase_payment, the whole of it, at 1.5
// pixels a CSS pixel.
//
// usage: NODE_MODULES=build/web/web/npm/node_modules
//        node web/readme_picture.mjs PAGE.html doc/page.png
import { resolve } from 'node:path';

const [pagePath, picture] = process.argv.slice(2);
process.env.ENGINE = 'chromium';
process.env.PAGE = resolve(pagePath);
const { launchEngine, skipWithoutEngine } = await import('./tests/engines.mjs');
const { answerPrompts, openPage, waitForEnd } = await import('./tests/browser.mjs');
skipWithoutEngine();

const engine = await launchEngine({ coarsePointer: true });
try {
  const tab = await openPage(engine, { width: 360, height: 740, phone: true });
  await tab.page.setViewport({
    width: 360,
    height: 740,
    isMobile: true,
    hasTouch: true,
    deviceScaleFactor: 1.5,
  });
  await tab.tap('#reply');
  await answerPrompts(tab, ['25000', '5000', '6.5', '5']);
  await waitForEnd(tab);
  await tab.evaluate(() => {
    document.activeElement.blur();
    window.scrollTo(0, 0);
  });
  await tab.page.screenshot({ path: picture, fullPage: true });
  await tab.close();
} finally {
  await engine.close();
}
