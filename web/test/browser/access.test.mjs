// The page for every screen and every user: a phone's width, the keyboard alone, a screen
// reader's names and announcements, the contrast of every text in both themes, a quiet console.
//   node --test test/browser/   (after scripts/web-build)
import { test, after } from 'node:test';
import assert from 'node:assert/strict';
import { openBrowser, openPage, runInPage } from './browser.mjs';
import { TOKEN_KINDS, INTERP_TOKEN_KINDS } from '../../src/glossary.js';

const browser = await openBrowser();
after(() => browser.close());

// A velt --debug run that ends in the shunting-yard error: steps with token lines still to
// come, empty tracks, a Czech message with its English, an error in the editor.
const STOPS_AT_VARIABLE = {
  choice: 'velt --debug',
  source: '{\n  $a$ := 1 + 2 * 3;\n  $b$ := $c$;\n}\n',
};

// Every token kind of each language's lexer, and a lexical error, for the editor's colours.
const EVERY_KIND = [
  {
    choice: 'velt',
    source: '{\n  $a$ := f(1, "s");\n  if ($a$) { write($a$); }\n  $b$ := 1 & 2;\n}\n',
  },
  { choice: 'tamburk', source: 'begin\n  $a = 1 . "s";\n  write($a)\nend @\n' },
];
const highlighted = (page) => page.waitForSelector('.cm-editor[data-highlight="done"]');

// Every element with text of its own that is on screen, with its contrast against what it
// stands on (the backgrounds of its ancestors, blended where they are translucent).
function contrasts() {
  const parse = (c) => {
    const m = /rgba?\(([^)]+)\)/.exec(c);
    if (!m) return null;
    const p = m[1]
      .split(/[\s,/]+/)
      .filter(Boolean)
      .map(Number);
    return [p[0], p[1], p[2], p.length > 3 ? p[3] : 1];
  };
  const over = (top, below) => [0, 1, 2].map((i) => top[i] * top[3] + below[i] * (1 - top[3]));
  const backdrop = (el) => {
    const layers = [];
    for (let e = el; e; e = e.parentElement) {
      const c = parse(getComputedStyle(e).backgroundColor);
      if (c && c[3] > 0) layers.push(c);
      if (c && c[3] >= 1) break;
    }
    let rgb = [255, 255, 255];
    for (const layer of layers.reverse()) rgb = over(layer, rgb);
    return rgb;
  };
  const luminance = (rgb) => {
    const [r, g, b] = rgb.map((v) => {
      const s = v / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const out = [];
  for (const el of document.body.querySelectorAll('*')) {
    const own = [...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
    if (!own || !el.getClientRects().length) continue;
    if (el.closest('[hidden], .visually-hidden, :disabled, option, script')) continue;
    if (getComputedStyle(el).visibility !== 'visible') continue;
    const bg = backdrop(el);
    const fg = over(parse(getComputedStyle(el).color), bg);
    const [hi, lo] = [luminance(fg), luminance(bg)].sort((a, b) => b - a);
    out.push({
      what: `${el.tagName.toLowerCase()}.${el.className} "${el.textContent.trim().slice(0, 30)}"`,
      ratio: (hi + 0.05) / (lo + 0.05),
    });
  }
  return out;
}

test('every text has a contrast of at least 4.5:1, in the light and the dark theme', async () => {
  for (const colorScheme of ['light', 'dark']) {
    const page = await browser.context.newPage();
    await page.emulateMedia({ colorScheme });
    await page.goto(browser.url);
    await page.waitForSelector('body[data-ready="yes"]');
    const body = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    // The theme follows the system's: a dark page in the dark, a light one in the light.
    const [r, g, b] = body.match(/\d+/g).map(Number);
    assert.equal(r + g + b < 150, colorScheme === 'dark', `${colorScheme} body ${body}`);

    await runInPage(page, STOPS_AT_VARIABLE);
    await highlighted(page);
    const seen = new Set();
    // An early step (tokens still to come, empty tracks) and the last (how the run ended).
    for (const key of ['Home', 'ArrowRight', 'ArrowRight', 'End']) {
      await page.click('#step-label');
      await page.keyboard.press(key);
      const all = await page.evaluate(contrasts);
      for (const c of all) seen.add(c.what.split(' ')[0]);
      const low = all.filter((c) => c.ratio < 4.5).map((c) => `${c.what}: ${c.ratio.toFixed(2)}`);
      assert.deepEqual(low, [], `${colorScheme} theme after ${key}`);
    }
    // The token colours, on the editor and under the marks of a run.
    for (const run of EVERY_KIND) {
      await runInPage(page, run);
      await highlighted(page);
      const all = await page.evaluate(contrasts);
      for (const c of all) seen.add(c.what.split(' ')[0]);
      const low = all.filter((c) => c.ratio < 4.5).map((c) => `${c.what}: ${c.ratio.toFixed(2)}`);
      assert.deepEqual(low, [], `${colorScheme} theme, ${run.choice}'s tokens`);
    }
    const kinds = [...Object.keys(TOKEN_KINDS), ...Object.keys(INTERP_TOKEN_KINDS), 'error'];
    for (const kind of kinds.filter((k) => k !== 'komentar')) {
      assert.ok(seen.has(`span.tok-${kind}`), `${colorScheme}: the colour of ${kind} measured`);
    }
    // The texts that were too faint once are among those measured.
    for (const what of ['span.empty', 'li.later', 'div.error', 'span.in-english', 'div.cm-line']) {
      assert.ok(seen.has(what), `${colorScheme}: ${what} measured`);
    }
    await page.close();
  }
});

test('at 390 × 844 the panels stack and nothing is cut off or scrolls sideways', async () => {
  const page = await browser.context.newPage();
  await page.setViewportSize({ width: 390, height: 844 });
  await page.goto(browser.url);
  await page.waitForSelector('body[data-ready="yes"]');
  const examples = await page.evaluate(() => fetch('examples.json').then((r) => r.json()));
  const checks = [
    ['velt --debug', examples.find((e) => e.choice === 'velt --debug').source],
    ['pelvo', 'begin\n  $x = 2 * (3 + 4);\n  write($x)\nend\n'],
    [STOPS_AT_VARIABLE.choice, STOPS_AT_VARIABLE.source],
  ];
  for (const [choice, source] of checks) {
    await runInPage(page, { choice, source });
    for (const key of ['ArrowRight', 'ArrowRight', 'End']) {
      await page.click('#step-label');
      await page.keyboard.press(key);
      const layout = await page.evaluate(() => {
        const box = (sel) => document.querySelector(sel).getBoundingClientRect();
        const outside = [];
        for (const el of document.querySelectorAll(
          'header > *, #editor, #stdin, .step-controls > *, #step-view, #step-view > *, #output',
        )) {
          const r = el.getBoundingClientRect();
          if (r.width && (r.left < 0 || r.right > innerWidth)) outside.push(el.id || el.className);
        }
        const view = document.getElementById('step-view');
        const texts = [...view.querySelectorAll('svg.automaton text')];
        const labels = texts.map((t) => t.getBoundingClientRect().height);
        const clipped = texts.filter((t) => {
          const r = t.getBoundingClientRect();
          const box = t.ownerSVGElement.getBoundingClientRect();
          return r.left < box.left || r.right > box.right;
        });
        return {
          label: labels.length ? Math.min(...labels) : null,
          clipped: clipped.map((t) => t.textContent),
          width: document.documentElement.scrollWidth,
          viewport: innerWidth,
          outside,
          viewCut: view.scrollWidth > view.clientWidth,
          stacked: box('.right').top >= box('#stdin').bottom,
        };
      });
      const where = `${choice} after ${key}`;
      assert.ok(layout.width <= layout.viewport, `${where}: page ${layout.width} px wide`);
      assert.deepEqual(layout.outside, [], `${where}: outside the screen`);
      assert.equal(layout.viewCut, false, `${where}: the step view scrolls sideways`);
      assert.ok(layout.stacked, `${where}: the step view is below the editor`);
      // The automaton's labels stay as readable as the text around them.
      if (layout.label !== null)
        assert.ok(layout.label >= 11, `${where}: labels ${layout.label} px`);
      assert.deepEqual(layout.clipped, [], `${where}: labels cut at the diagram's edge`);
    }
  }
  await page.close();
});

// What has the focus, by a name a test can compare, and whether it shows it.
function focusNow() {
  const el = document.activeElement;
  const ring = el.closest('.cm-editor') ?? el;
  const style = getComputedStyle(ring);
  return {
    name: el.classList.contains('cm-content') ? 'editor' : el.id || el.tagName.toLowerCase(),
    visible: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2,
  };
}

// The editor marks itself focused a moment after it takes the focus.
async function focusOf(page) {
  if (await page.evaluate(() => document.activeElement.classList.contains('cm-content'))) {
    await page.waitForSelector('.cm-editor.cm-focused');
  }
  return page.evaluate(focusNow);
}

test('keyboard only: every control in order with a visible focus, named buttons, announced steps', async () => {
  const page = await openPage(browser);
  await page.evaluate(() => {
    window.playground.editor.text = '{\n  $a$ := 1 + 2 * 3;\n}\n';
  });
  await page.selectOption('#choice', 'velt');
  await page.evaluate(() => document.activeElement.blur());
  const order = [];
  for (let i = 0; i < 8; i++) {
    await page.keyboard.press('Tab');
    const f = await focusOf(page);
    assert.ok(f.visible, `focus on ${f.name} is visible`);
    order.push(f.name);
  }
  // Stop is skipped while nothing runs; Tab leaves the editor for the input box.
  assert.deepEqual(order, ['example', 'choice', 'run', 'link', 'save', 'open', 'editor', 'stdin']);
  // In the editor, Escape then Tab moves on too, and Shift+Tab comes back.
  await page.keyboard.press('Shift+Tab');
  assert.equal((await focusOf(page)).name, 'editor');
  await page.keyboard.press('Escape');
  await page.keyboard.press('Tab');
  assert.equal((await focusOf(page)).name, 'stdin');

  // Run from the keyboard; the focus stays on Run.
  for (let i = 0; i < 5; i++) await page.keyboard.press('Shift+Tab');
  assert.equal((await focusOf(page)).name, 'run');
  const runs = await page.evaluate(() => window.playground.runs);
  await page.keyboard.press('Enter');
  await page.waitForFunction((n) => window.playground.runs > n, runs);
  assert.equal((await focusOf(page)).name, 'run');

  // The step controls follow the input box, each named for a screen reader.
  for (const name of ['first step', 'previous step', 'next step', 'last step']) {
    assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1, name);
  }
  assert.equal(await page.getByRole('slider', { name: 'step' }).count(), 1);
  const after = [];
  for (let i = 0; i < 10; i++) {
    await page.keyboard.press('Tab');
    const f = await focusOf(page);
    assert.ok(f.visible, `focus on ${f.name} is visible`);
    after.push(f.name);
  }
  assert.deepEqual(after, [
    'link',
    'save',
    'open',
    'editor',
    'stdin',
    'step-first',
    'step-prev',
    'step-slider',
    'step-next',
    'step-last',
  ]);
  // "next step" by Enter, then by the arrow key: each change is announced.
  await page.keyboard.press('Shift+Tab');
  assert.equal((await focusOf(page)).name, 'step-next');
  await page.keyboard.press('Enter');
  assert.equal(await page.textContent('#step-label'), 'step 2 of 4');
  assert.equal(await page.getAttribute('#step-announce', 'aria-live'), 'polite');
  assert.equal(
    await page.textContent('#step-announce'),
    'step 2 of 4: + parked on the siding; the siding is empty, so + waits on it',
  );
  await page.keyboard.press('ArrowRight');
  assert.match(await page.textContent('#step-announce'), /^step 3 of 4: \* parked on the siding/);
  await page.keyboard.press('End');
  assert.match(
    await page.textContent('#step-announce'),
    /^step 4 of 4: .*The run ended: exit status 0/,
  );
  await page.close();
});

test('no console message, failed request or page error on a normal load and run', async () => {
  const page = await browser.context.newPage();
  const heard = [];
  page.on('console', (m) => heard.push(`console ${m.type()}: ${m.text()}`));
  page.on('worker', (w) => w.on('console', (m) => heard.push(`worker ${m.type()}: ${m.text()}`)));
  page.on('pageerror', (e) => heard.push(`page error: ${e.message}`));
  page.on('requestfailed', (r) => heard.push(`failed: ${r.url()}`));
  page.on('response', (r) => {
    if (r.status() >= 400) heard.push(`${r.status()}: ${r.url()}`);
  });
  await page.goto(browser.url);
  await page.waitForSelector('body[data-ready="yes"]');
  for (const choice of ['velt', 'velt --debug', 'tamburk', 'pelvo']) {
    const source = choice.startsWith('velt') ? '{\n  $a$ := 1 + 2;\n}\n' : 'begin $a = 1 end\n';
    await runInPage(page, { choice, source });
  }
  assert.deepEqual(heard, []);
  // The icon is the page's own, so the browser asks the server for none.
  assert.match(await page.getAttribute('link[rel="icon"]', 'href'), /^data:image\/svg\+xml,/);
  await page.close();
});

// The first load over the wire: everything the page and its workers fetch until the network
// is quiet after it is ready, compressed as the build left it; the programs the runs need come
// with the first run.
test('the first load is at most 250 KB over the wire, every file compressed', async () => {
  const page = await browser.context.newPage();
  const responses = [];
  page.on('response', (r) => responses.push(r));
  await page.goto(browser.url);
  await page.waitForSelector('body[data-ready="yes"]');
  await page.waitForLoadState('networkidle');
  let bytes = 0;
  for (const r of responses) {
    const sizes = await r.request().sizes();
    bytes += sizes.responseBodySize + sizes.responseHeadersSize;
    assert.equal(r.headers()['content-encoding'], 'br', r.url());
  }
  assert.ok(responses.length >= 4);
  assert.ok(bytes <= 250 * 1024, `${bytes} bytes on the first load`);
  const programs = responses.filter((r) => /\/(velt|tamburk|pelvo)\.wasm$/.test(r.url()));
  assert.deepEqual(programs, []);
  await page.close();
});
