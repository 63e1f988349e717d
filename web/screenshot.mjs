// Takes the README's picture of the playground with the same headless Chromium as the tests:
// an example run with the debug trace, stepped to a shunting-yard step.
//   node screenshot.mjs OUT.png   (after scripts/web-build)
import { openBrowser, openPage } from './test/browser/browser.mjs';

const out = process.argv[2] ?? 'playground.png';
const browser = await openBrowser();
try {
  const page = await openPage(browser);
  const examples = await page.evaluate(() => fetch('examples.json').then((r) => r.json()));
  const pick = examples.findIndex(
    (e) => e.choice === 'velt --debug' && e.file.endsWith('factorial.velt'),
  );
  await page.selectOption('#example', String(pick));
  await page.click('#run');
  await page.waitForFunction(() => window.playground.runs > 0);
  // A step inside the loop's condition, where both tracks hold wagons.
  await page.click('#step-view');
  for (let i = 0; i < 200; i++) {
    const moved = await page.$$('#step-view .wagon.parked');
    const result = await page.$$('#step-view [data-track="result"] .wagon');
    if (moved.length && result.length >= 4) break;
    await page.keyboard.press('ArrowRight');
  }
  await page.screenshot({ path: out });
  console.log(`screenshot written to ${out}`);
} finally {
  await browser.close();
}
