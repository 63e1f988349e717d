// Takes the pictures of the playground's main views, on a desktop's screen and on a phone's,
// with the same headless Chromium as the tests (after scripts/web-build):
//   node screenshot.mjs [OUT_DIR]   (default ../docs/screenshots)
// Each view is an example run, stepped to where the view shows something worth seeing.
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { openBrowser, openPage } from './test/browser/browser.mjs';

const out = process.argv[2] ?? new URL('../docs/screenshots', import.meta.url).pathname;
mkdirSync(out, { recursive: true });

const SCREENS = {
  desktop: { width: 1400, height: 900 },
  phone: { width: 390, height: 844 },
};

// Steps forward from the first step until the page shows what `ready` looks for.
async function stepTo(page, ready, what) {
  await page.click('#step-first');
  for (let i = 0; i < 400; i++) {
    if (await page.evaluate(ready)) return;
    await page.click('#step-next');
  }
  throw new Error(`no step shows ${what}`);
}

const VIEWS = [
  {
    name: 'yard',
    what: "velt --debug: the shunting-yard's tracks, the step's reason, the descent",
    example: (e) => e.choice === 'velt --debug' && e.file.endsWith('factorial.velt'),
    ready: () =>
      document.querySelectorAll('#step-view .wagon.parked').length > 0 &&
      document.querySelectorAll('#step-view [data-track="result"] .wagon').length >= 4,
    show: '#step-view',
  },
  {
    name: 'statement',
    what: 'pelvo: a statement converted to postfix and evaluated, the store',
    example: (e) => e.choice === 'pelvo',
    ready: () =>
      document.querySelectorAll('#step-view [data-track="result"] .wagon').length >= 3 &&
      !!document.querySelector('#step-view .store td:not(.empty)'),
    show: '#step-view',
  },
  {
    name: 'automaton',
    what: "velt --debug: the lexer's automaton through the bytes of a variable",
    example: (e) => e.choice === 'velt --debug' && e.file.endsWith('factorial.velt'),
    ready: () =>
      (document.querySelector('#step-view .lexer h3')?.textContent ?? '').startsWith(
        'Lexer: the automaton through promenna',
      ),
    then: async (page) => {
      for (let i = 0; i < 2; i++) await page.click('[data-byte-step="next"]');
    },
    show: '#step-view .lexer',
  },
  {
    name: 'grammar',
    what: 'tamburk: the grammar with the production being read, and the path to it',
    example: (e) => e.choice === 'tamburk',
    ready: () =>
      (document.querySelector('#step-view .grammar-path')?.textContent ?? '').length > 40,
    show: '#step-view .grammar',
  },
];

const browser = await openBrowser();
try {
  for (const [screen, size] of Object.entries(SCREENS)) {
    const page = await openPage(browser);
    await page.setViewportSize(size);
    const examples = await page.evaluate(() => fetch('examples.json').then((r) => r.json()));
    for (const view of VIEWS) {
      const runs = await page.evaluate(() => window.playground.runs);
      await page.selectOption('#example', String(examples.findIndex(view.example)));
      await page.click('#run');
      await page.waitForFunction((n) => window.playground.runs > n, runs);
      await stepTo(page, view.ready, view.what);
      await view.then?.(page);
      // The view's top at the top of its pane; on a desktop the page itself stays at its top,
      // the header and the editor beside the view, on a phone the view fills the screen.
      await page.$eval(
        view.show,
        (node, whole) => {
          node.scrollIntoView({ block: 'start' });
          if (whole) window.scrollTo(0, 0);
        },
        screen === 'desktop',
      );
      const file = join(out, `${screen}-${view.name}.png`);
      await page.screenshot({ path: file });
      console.log(`${file}: ${view.what}`);
    }
    await page.close();
  }
} finally {
  await browser.close();
}
